-- Publishing in the consumer app in one transaction each: a category with (when it is published) every product
-- of it, inactive ones included, or every category and product of the business. A failure leaves both tables
-- as they were. Runs as the caller: only an administrator of that business gets through, and the row rules
-- of both tables hold as for a direct write.

create or replace function fn_publicar_categoria_b2c(p_id_negocio text, p_id_categoria text, p_publicado boolean)
returns jsonb
language plpgsql security invoker set search_path = public, korvel_private, pg_temp as $$
begin
  if p_publicado is null or nullif(btrim(p_id_negocio), '') is null or nullif(btrim(p_id_categoria), '') is null then
    raise exception 'Faltan datos para publicar la categoría.' using errcode = '22023';
  end if;
  if korvel_private.rol_api() in ('anon', 'authenticated') and not korvel_private.administra_negocio(p_id_negocio)
  then
    raise exception 'Solo un administrador del negocio puede publicar su catálogo.' using errcode = '42501';
  end if;
  update categorias set publicado_b2c = p_publicado
   where id_categoria = p_id_categoria and id_negocio = p_id_negocio;
  if not found then
    raise exception 'La categoría no es de este negocio.' using errcode = 'P0002';
  end if;
  if p_publicado then
    update productos set publicado_b2c = true
     where id_negocio = p_id_negocio and id_categoria = p_id_categoria;
  end if;
  return jsonb_build_object('ok', true);
end
$$;
revoke all on function fn_publicar_categoria_b2c(text, text, boolean) from public;
grant execute on function fn_publicar_categoria_b2c(text, text, boolean) to authenticated, service_role;

create or replace function fn_publicar_todo_b2c(p_id_negocio text, p_publicado boolean) returns jsonb
language plpgsql security invoker set search_path = public, korvel_private, pg_temp as $$
begin
  if p_publicado is null or nullif(btrim(p_id_negocio), '') is null then
    raise exception 'Faltan datos para publicar el catálogo.' using errcode = '22023';
  end if;
  if korvel_private.rol_api() in ('anon', 'authenticated') and not korvel_private.administra_negocio(p_id_negocio)
  then
    raise exception 'Solo un administrador del negocio puede publicar su catálogo.' using errcode = '42501';
  end if;
  update categorias set publicado_b2c = p_publicado where id_negocio = p_id_negocio;
  update productos set publicado_b2c = p_publicado where id_negocio = p_id_negocio;
  return jsonb_build_object('ok', true);
end
$$;
revoke all on function fn_publicar_todo_b2c(text, boolean) from public;
grant execute on function fn_publicar_todo_b2c(text, boolean) to authenticated, service_role;
